// Writes one save file per value with the runtime's own binary formatter, so
// the game's writer can be checked byte for byte against it.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

public enum SceneId { MainScreen = 0, Floor1 = 1, Floor12 = 12, Floor243 = 243, Floor244 = 244 }

// The records a saved scene object may keep, declared as the game declares them.
public struct Vector3 {
    public float x, y, z;
    public Vector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
}

[Serializable]
public class SerializableVector3 {
    public float x;
    public float y;
    public float z;
    public SerializableVector3(Vector3 vector) { x = vector.x; y = vector.y; z = vector.z; }
    public Vector3 ToVector3() { return new Vector3(x, y, z); }
}

[Serializable]
public class HeroData {
    public int gold;
    public int health;
    public SerializableVector3 currentPosition;
}

[Serializable]
public class SceneData {
}

[Serializable]
public class DoorData {
    public bool isClosed;
}

public static class MakeReferences {
    static void Write(string dir, string name, object value, FormatterTypeStyle style) {
        var formatter = new BinaryFormatter();
        formatter.TypeFormat = style;
        using (var file = File.Create(Path.Combine(dir, name))) formatter.Serialize(file, value);
    }

    public static int Main(string[] args) {
        string dir = args.Length > 0 ? args[0] : ".";
        string liberal = Path.Combine(dir, "forms");
        Directory.CreateDirectory(liberal);
        var full = FormatterTypeStyle.TypesAlways;
        Write(dir, "int-9.dat", 9, full);
        Write(dir, "int-0.dat", 0, full);
        Write(dir, "int-minus1.dat", -1, full);
        Write(dir, "int-100000.dat", 100000, full);
        Write(dir, "int-min.dat", int.MinValue, full);
        Write(dir, "float-12.5.dat", 12.5f, full);
        Write(dir, "float-0.dat", 0f, full);
        Write(dir, "float-minus0.1.dat", -0.1f, full);
        Write(dir, "bool-true.dat", true, full);
        Write(dir, "bool-false.dat", false, full);
        Write(dir, "scene-Floor12.dat", SceneId.Floor12, full);
        Write(dir, "scene-Floor1.dat", SceneId.Floor1, full);
        Write(dir, "scene-Floor243.dat", SceneId.Floor243, full);
        Write(dir, "scene-MainScreen.dat", SceneId.MainScreen, full);
        Write(dir, "scene-Floor244.dat", SceneId.Floor244, full);
        var hero = new HeroData();
        hero.gold = 250;
        hero.health = 3;
        hero.currentPosition = new SerializableVector3(new Vector3(12.5f, -3.25f, 0f));
        Write(dir, "record-HeroData.dat", hero, full);
        var nowhere = new HeroData();
        nowhere.gold = -1;
        nowhere.health = int.MaxValue;
        Write(dir, "record-HeroData-nullposition.dat", nowhere, full);
        Write(dir, "record-SceneData.dat", new SceneData(), full);
        var door = new DoorData();
        door.isClosed = true;
        Write(dir, "record-DoorData-closed.dat", door, full);
        Write(dir, "record-DoorData-open.dat", new DoorData(), full);
        Write(dir, "record-SerializableVector3.dat", new SerializableVector3(new Vector3(1.5f, -0.1f, 1e30f)), full);
        // The member-without-types form another writer may choose.
        var lean = FormatterTypeStyle.TypesWhenNeeded;
        Write(liberal, "int-9.dat", 9, lean);
        Write(liberal, "float-12.5.dat", 12.5f, lean);
        Write(liberal, "bool-true.dat", true, lean);
        Write(liberal, "scene-Floor12.dat", SceneId.Floor12, lean);
        Write(liberal, "record-HeroData.dat", hero, lean);
        Write(liberal, "record-DoorData-closed.dat", door, lean);
        return 0;
    }
}
